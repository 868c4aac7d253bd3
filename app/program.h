#pragma once
// The whole program on the console: start screens, defaults, one design and
// its closing questions, until the user ends it.

void RunProgram();
