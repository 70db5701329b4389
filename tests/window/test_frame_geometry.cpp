// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Where the client area goes so that the outer frame lands where it belongs,
// in device pixels, for the frames and scale factors users have.
#include "window/placement/frame_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

constexpr QRect kOuter{251, 276, 625, 443};
// Frame extents (left, top, right, bottom) as window managers set them.
constexpr QMargins kNoFrame{0, 0, 0, 0};
constexpr QMargins kOpenbox{1, 24, 1, 1};
constexpr QMargins kXfwm4{5, 29, 5, 5};

struct Case {
    const char *what;
    QMargins extents;
    DeviceScreen screen;
    std::optional<QRect> client;  // logical
};

const Case kCases[] = {
    {"framed, where it belongs", kOpenbox, {{0, 0, 1280, 1024}, {}, 1}, QRect(252, 300, 623, 418)},
    {"framed, on a screen too small for that place", kOpenbox, {{0, 0, 800, 600}, {}, 1}, QRect(176, 181, 623, 418)},
    {"framed, beside a panel on the left", kOpenbox, {{300, 0, 980, 1024}, {}, 1}, QRect(301, 300, 623, 418)},
    // 1250 x 886 device pixels outside, 1240 x 852 inside: 620 x 426, where
    // Qt's own rounding of the logical frame would make it 624 x 442.
    {"framed at scale 2", kXfwm4, {{0, 0, 2560, 2048}, {}, 2}, QRect(253, 290, 620, 426)},
    // 938 x 665 device pixels, its last row the screen's last (1023).
    {"unframed at scale 1.5, pushed up and left", kNoFrame, {{0, 0, 1280, 1024}, {}, 1.5}, QRect(228, 239, 625, 443)},
    {"larger than the screen", kNoFrame, {{0, 0, 800, 600}, {}, 2}, QRect(0, 0, 400, 300)},
    {"negative extents", QMargins(-626, 0, 0, 0), {{0, 0, 1280, 1024}, {}, 1}, std::nullopt},
    {"extents as tall as the frame", QMargins(0, 400, 0, 43), {{0, 0, 1280, 1024}, {}, 1}, std::nullopt},
};

int devicePosition(int logical, qreal scale)
{
    return qRound(logical * scale);
}

}  // namespace

TEST(ClientGeometryFor, PutsTheFrameWhereItBelongs)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        const std::optional<QRect> client = clientGeometryFor(kOuter, c.extents, c.screen);
        ASSERT_EQ(client.has_value(), c.client.has_value());
        if (client) {
            EXPECT_EQ(*client, *c.client) << client->x() << ',' << client->y() << ' ' << client->width() << 'x' << client->height();
        }
    }
}

// Whatever the scale, the frame that Qt's rounding makes of the result lies
// wholly inside the available area, short of the stated size by at most
// a logical pixel, and less than a logical pixel from where it was asked to go.
TEST(ClientGeometryFor, StaysOnScreenAtAnyScale)
{
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        for (const QSize screenSize : {QSize(1280, 1024), QSize(1920, 1080), QSize(1366, 768)}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " on " << screenSize.width() << 'x' << screenSize.height());
            const DeviceScreen screen{QRect(QPoint(), screenSize), {}, scale};
            const std::optional<QRect> client = clientGeometryFor(kOuter, kXfwm4, screen);
            ASSERT_TRUE(client);
            const QRect frame(devicePosition(client->x(), scale) - kXfwm4.left(), devicePosition(client->y(), scale) - kXfwm4.top(),
                              qRound(client->width() * scale) + kXfwm4.left() + kXfwm4.right(),
                              qRound(client->height() * scale) + kXfwm4.top() + kXfwm4.bottom());
            EXPECT_TRUE(screen.available.contains(frame)) << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height();
            const QSize stated(std::min(qRound(625 * scale), screenSize.width()), std::min(qRound(443 * scale), screenSize.height()));
            EXPECT_LE(stated.width() - frame.width(), scale);
            EXPECT_LE(stated.height() - frame.height(), scale);
            EXPECT_GE(stated.width() - frame.width(), 0);
            EXPECT_GE(stated.height() - frame.height(), 0);
            const QPoint asked(std::min(qRound(251 * scale), screenSize.width() - stated.width()),
                               std::min(qRound(276 * scale), screenSize.height() - stated.height()));
            EXPECT_LT(std::abs(frame.x() - asked.x()), scale);
            EXPECT_LT(std::abs(frame.y() - asked.y()), scale);
        }
    }
}
