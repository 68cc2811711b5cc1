#pragma once

// Makes the screen reader's interfaces of the consultation window known to
// Qt: the window is a frame named by its title, whose children leave out the
// shadow layers of the shop name and the title (the same words again), and
// the banner reads the shop's message as its description. Called by the
// window.
void InstalarVentanaAccesible();
