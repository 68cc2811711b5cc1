#pragma once

// Workstation lockdown: takes the taskbar out of use and disables the task
// manager for the current user. One-way: nothing lifts it again.
void BloquearEquipo();
void CerrarBarraTareas();
