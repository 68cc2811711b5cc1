#pragma once

// Makes the screen reader's interface of CajaTexto known to Qt: the box is
// one object, with its own name and the role, state, text and value of the
// field inside it, which has no object of its own in the tree. Called by the
// box.
void InstalarCajaTextoAccesible();
