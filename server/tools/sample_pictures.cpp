// Placeholder until the drawing library arrives.
int main() { return 0; }
