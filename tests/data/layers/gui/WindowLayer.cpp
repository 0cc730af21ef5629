#include "platform/widgets/Wnd.h"
