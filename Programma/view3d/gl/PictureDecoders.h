#pragma once

// Gives the image planes the background picture's decoders (PNG, JPEG,
// TIFF, JPEG 2000, GIF) for the picture kinds the model does not read itself.
void InstallPictureDecoders();
