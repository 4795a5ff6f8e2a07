/* A program that needs two libraries Wine lacks, both in the catalogue. */

void glutInit(int* argc, char** argv);
int _CrtDbgReport(int type, const char* file, int line, const char* module, const char* format);

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    return _CrtDbgReport(0, 0, 0, 0, 0);
}
