// Placeholder entry point; the start-up sequence replaces it.
#include <allegro.h>

int main() { return 0; }
END_OF_MAIN()
