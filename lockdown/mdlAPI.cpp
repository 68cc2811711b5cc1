#include "lockdown/mdlAPI.h"

// Filled in with the window-functions layer.
void BloquearEquipo() {}
void CerrarBarraTareas() {}
