#include <sqlext.h>
#include "sql.h"
