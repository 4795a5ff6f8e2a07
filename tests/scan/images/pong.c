/* The other half, which also needs a library no installation of Wine holds. */

void ping(void);
void lost(void);

__declspec(dllexport) void pong(void)
{
    ping();
    lost();
}
