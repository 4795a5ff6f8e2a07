/* A program whose library imports a library that imports the first one back. */

void ping(void);

int main(void)
{
    ping();
    return 0;
}
