/* Half of a pair of libraries that import each other. */

void pong(void);

__declspec(dllexport) void ping(void)
{
    pong();
}
