#  include <QtGui/QPainter>
