// A shared object that serves no classes: it has no DllGetClassObject.
extern "C" int TavrikNoEntryMarker() { return 1; }
