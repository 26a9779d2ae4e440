// The title jingle (81), the menu music loop (82) and the studio jingle.
#include "datagen/sound/sound_modules.h"

namespace datagen {

void add_title_music(SfxTable& t) { (void)t; }

Wave logo_jingle() { return tone(Shape::Sine, 440, 440, 2.5); }

}  // namespace datagen
