// The link check of a layer: linked with every object of the layer and of the
// layers below it and nothing else, it fails to link when one of them calls
// into a higher layer. It is built, never run.
int main() { return 0; }
