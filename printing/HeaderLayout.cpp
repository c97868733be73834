#include "printing/HeaderLayout.h"

#include <algorithm>

HeaderPartRoom ShareHeaderWidth(double total, double gap, double left, double centre,
                                double right) {
    total = std::max(total, 0.0);
    gap = std::clamp(gap, 0.0, total);
    HeaderPartRoom room;
    if (centre <= 0) {
        if (left <= 0 || right <= 0) return {std::min(left, total), 0, std::min(right, total)};
        const double free = total - gap;
        if (left + right <= free) return {left, 0, right};
        const double half = free / 2;
        if (left <= half) return {left, 0, free - left};
        if (right <= half) return {free - right, 0, right};
        return {half, 0, half};
    }
    if (left <= 0 && right <= 0) return {0, std::min(centre, total), 0};
    // The centre's third, then each side up to the centre's edge, then the centre grows into
    // what the sides leave, staying in the middle.
    room.centre = std::min(centre, total / 3);
    const double side = std::max((total - room.centre) / 2 - gap, 0.0);
    room.left = std::min(left, side);
    room.right = std::min(right, side);
    const double widerSide = std::max(room.left, room.right);
    room.centre = std::max(room.centre, std::min(centre, total - 2 * (widerSide + gap)));
    return room;
}
