#include "core/Point2D.h"
#include <QImage>
