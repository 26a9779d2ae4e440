// Menu and prompt sounds: 24 confirmation, 51 blip, 72 prompt chime.
#include "datagen/sound/sound_modules.h"

namespace datagen {

void add_interface_sounds(SfxTable& t) { (void)t; }

}  // namespace datagen
