/* A library of the program's folder that needs a library no installation of Wine holds. */

void* cudaMalloc(void** pointer, unsigned long size);

__declspec(dllexport) void physics_step(void)
{
    cudaMalloc(0, 16);
}
