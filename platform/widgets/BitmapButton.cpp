/*
 * Swaps a button's caption for a picture from the program's resources. The caption is read,
 * without its mnemonic mark, before the text is cleared: "&Print" becomes the tip "Print".
 */
#include "platform/widgets/BitmapButton.h"

#include <QAbstractButton>
#include <QPixmap>

bool CBitmapButton::LoadBitmaps(UINT bitmapId)
{
    auto* button = qobject_cast<QAbstractButton*>(GetWidget());
    const QPixmap picture(QStringLiteral(":/bitmaps/%1.png").arg(bitmapId));
    if (!button || picture.isNull())
        return false;
    const QString caption = button->text().remove(QLatin1Char('&'));
    button->setToolTip(caption);
    button->setAccessibleName(caption);
    button->setText(QString());
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    return true;
}
