// What the process holds that a library could leave behind when it is
// unloaded, printed as one line: "after <cycles>: key=value ...".
//   Windows: next_handle (the value the next handle gets: the lowest free
//   one), tls (the next free TLS index), memory_kib (PagefileUsage, what the
//   system counts as the process's memory), committed_kib (private committed
//   memory, every region summed)
//   natively: descriptors (open), next_handle (the next free descriptor), tls
//   (the next free thread key), memory_kib (the C heap in use)
#pragma once

void print_footprint(long cycles);
