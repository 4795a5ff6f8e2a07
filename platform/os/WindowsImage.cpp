/*
 * Any header that the image reader parses counts as an image.
 */
#include "platform/os/WindowsImage.h"

#include "platform/os/private/ImageReader.h"

bool LooksLikeWindowsImage(std::string_view head)
{
    return image::ReadFileHeader(head).has_value();
}
