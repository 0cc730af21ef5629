#include "app/ProgramServices.h"

CProgramServices& ProgramServices()
{
    static CProgramServices services;
    return services;
}
