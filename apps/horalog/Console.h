#pragma once

// Where the answers of "horalog --status" and the like go. A program of the Windows desktop
// gets no console of its own: its output reaches the console it was started from only when it
// attaches to it. Elsewhere standard output is where it always is.
void UseParentConsole();
