/* A small library that the loader tests load at run time. */
int suma_prueba(int a, int b) { return a + b; }
