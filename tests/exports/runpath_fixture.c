/* A library whose only point is its search path (tests/exports/runpaths.py). */
int runpath_fixture(void);

int runpath_fixture(void) { return 0; }
