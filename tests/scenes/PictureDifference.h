/*
 * Walks two pictures pixel by pixel and gives the largest or the mean distance over red, green and
 * blue, leaving alpha out; the first picture sets the area walked, so the second must be at least
 * as large.
 */
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

// How far apart two pictures of one size are, channel by channel, in levels of 255.
namespace picture {

inline int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

inline double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Each pixel adds three channel distances: a sum of 12 over 2 by 2 pixels gives 1.0.
    return sum / (3.0 * a.width() * a.height());
}

} // namespace picture
