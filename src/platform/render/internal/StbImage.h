#pragma once
// stb_image and stb_image_write, compiled once in StbImage.cpp (tinygltf uses the same copy).
#include <stb_image.h>
#include <stb_image_write.h>
