#pragma once

// Makes the screen reader's interface of VistaTexto known to Qt: a read-only
// text field whose value and text are the box's text. Called by the box.
void InstalarVistaTextoAccesible();
