#pragma once

// Card and view files name the usual Japanese Windows fonts; they are drawn with the
// Japanese fonts this machine has, while the name the user chose is what is kept.
void installFontSubstitutions();
