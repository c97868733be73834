/*
 * Picks a free numbered file name for a picture and builds the image tag that refers to it.
 */
#include "PastedPicture.h"

#include <sys/stat.h>

namespace {

bool Taken(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;  // a dangling link still holds the name
}

}  // namespace

std::string ProposedPictureName(const std::string& folder) {
    for (int number = 1;; ++number) {
        const std::string name = "obrazek" + std::to_string(number) + ".png";
        // With numbers 1 and 2 taken, 3 is returned; without a folder nothing is checked and 1 is
        // proposed.
        if (folder.empty() || !Taken(folder + "/" + name)) return name;
    }
}

std::string PastedPictureTag(const std::string& src, int width, int height) {
    return "<IMG SRC=\"" + src + "\" WIDTH=\"" + std::to_string(width) + "\" HEIGHT=\"" +
           std::to_string(height) + "\">";
}
