// The image-reference base: sized by one rectangle of its image.
#include "interface/ZelResourceImgRef.h"

#include "interface/ZelNumbers.h"
#include "interface/ZelResourceImage.h"

// Takes width and height from the image rectangle that index picks; without an image, or with an
// index outside 0 to 2, both come out as -1.
int CZelResourceImgRef::UnscaledWidth() {
    if (!image || index < 0 || index > 2) return -1;
    return ZelSpan(image->rect[index][0], image->rect[index][2]);
}

int CZelResourceImgRef::UnscaledHeight() {
    if (!image || index < 0 || index > 2) return -1;
    return ZelSpan(image->rect[index][1], image->rect[index][3]);
}

bool CZelResourceImgRef::Check() { return image != nullptr; }
