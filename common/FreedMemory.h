#pragma once
// Gives memory freed inside the process back to the system. Opening a large document frees
// whole copies of its text at once; without this the allocator keeps them as the process's own.

void ReturnFreedMemory();
