#pragma once

// The ODBC API's headers; those of Windows need its base types first.
#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>
