#include <dirent.h>
#include <sys/stat.h>
