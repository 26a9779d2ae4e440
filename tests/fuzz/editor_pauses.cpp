// The editor's pauses take no time while its reader is fed: the programs of
// the editor's harness link with --wrap=rest.
extern "C" void __wrap_rest(unsigned int) {}
