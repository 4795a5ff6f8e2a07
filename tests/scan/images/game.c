/* A program that imports a library of the system, one of its own folder, two that no
 * installation of Wine holds, and delay-loads a third. */

#include <windows.h>

void glutInit(int* argc, char** argv);
int _CrtDbgReport(int type, const char* file, int line, const char* module, const char* format);
void physics_step(void);
int SteamAPI_Init(void);

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    _CrtDbgReport(0, 0, 0, 0, 0);
    physics_step();
    if (argc > 5) {
        SteamAPI_Init();
    }
    return (int)GetTickCount();
}
