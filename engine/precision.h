#pragma once
// Every formula of a design is evaluated in extended precision and rounded
// to double only where its result is stored; the next step reads the stored
// value. Changing either point changes the figures the program shows.

namespace engine {

using Extended = long double;

}  // namespace engine
