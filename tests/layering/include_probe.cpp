// Compiled with -DPROBE_HEADER="<layer>/<header>" by include_probe.cmake: the
// one include shows whether a layer's include folders reach that header.
#include PROBE_HEADER
