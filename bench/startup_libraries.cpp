// Start-up floor: a program that does nothing, linked with every shared library the app links.
// Its whole run is what loading those libraries costs before the app's `main` is reached.
int main() {
  return 0;
}
