/* A program that imports a library found only where its width looks. */

void native64(void);

int main(void)
{
    native64();
    return 0;
}
