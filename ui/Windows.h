#pragma once
// The five windows of the program, created hidden in their documented order and destroyed in the
// reverse one. The program does this once; the window tests do it for every test.

void CreateWindows();
void DestroyWindows();
