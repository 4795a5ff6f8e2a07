/* A program that names two API sets: one that Wine's schema maps to a library, one that
 * no schema knows. */

int _initterm_e(void* first, void* last);
void QuenmarNothing(void);

int main(void)
{
    QuenmarNothing();
    return _initterm_e(0, 0);
}
