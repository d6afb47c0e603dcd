// The description tables of the nine bodies and the satellites' colours.
// Sizes are radius factors (20 world units each), distances world units,
// steps degrees per scene drawing.
#include "viewer/Planet.h"

// The arrays are declared without a size in the header, so the null texture is the only sign of
// where a table stops; a table without this entry would be read past its end.
#define END_OF_TABLE {nullptr, nullptr, 0.0f, 0.0f, 0.0f, 0.0f}

// The sun's own image is never loaded: its surface is the frame cycle. The
// satellites are the planets, with small images of their own.
const SPlanetDesc sSonneDesc[] = {
    {"velorin/sonnensystem/sonne1.jpg", "Sonne", 1.0f, 1.0f, 1.0f, 1.0f},
    {"velorin/sonnensystem/merkurk.jpg", "Merkur", 41.619358f, 0.0034562312f, 0.0f, 0.033333335f},
    {"velorin/sonnensystem/venusk.jpg", "Venus", 77.76982f, 0.008698434f, 3.0f, 0.033333335f},
    {"velorin/sonnensystem/erdek.jpg", "Erde", 107.51609f, 0.009167745f, 3.0f, 0.008333334f},
    {"velorin/sonnensystem/marsk.jpg", "Mars", 163.81819f, 0.0048828516f, 3.0f, 0.004166667f},
    {"velorin/sonnensystem/jupiterk.jpg", "Jupiter", 559.4452f, 0.102762684f, 3.0f, 0.0020833334f},
    {"velorin/sonnensystem/saturnk.jpg", "Saturn", 1025.3884f, 0.086629294f, 3.0f, 0.0010416667f},
    {"velorin/sonnensystem/uranusk.jpg", "Uranus", 2063.3694f, 0.036738537f, 3.0f, 0.00052083336f},
    {"velorin/sonnensystem/neptunk.jpg", "Neptun", 3232.897f, 0.035595804f, 3.0f, 0.00026041668f},
    END_OF_TABLE,
};

// Entry 0 is drawn at the origin, with size 1 giving a radius of 20 units. As a satellite in the
// sun's table the same planet has size 0.0034562312, a radius of about 0.07. With the terminator
// right behind it, there are no satellites to draw, as for Venus and Mars.
const SPlanetDesc sMerkurDesc[] = {
    {"velorin/merkur.jpg", "Merkur", 0.0f, 1.0f, 1.0f, 1.0f},
    END_OF_TABLE,
};

const SPlanetDesc sVenusDesc[] = {
    {"velorin/venus.jpg", "Venus", 0.0f, 1.0f, 1.0f, 1.0f},
    END_OF_TABLE,
};

// The moon's spin step is 0, so its spin angle stays at the random start value. DrawMonde applies
// the spin inside the orbit rotation, so the moon keeps one side towards the earth. One orbit
// takes 360 / 0.0033333334, about 108000 animated drawings.
const SPlanetDesc sErdeDesc[] = {
    {"velorin/erde.jpg", "Erde", 1.0f, 1.0f, 1.0f, 1.0f},
    {"velorin/monde/mond.jpg", "Mond", 602.6968f, 0.2724992f, 0.0f, 0.0033333334f},
    END_OF_TABLE,
};

const SPlanetDesc sMarsDesc[] = {
    {"velorin/mars.jpg", "Mars", 0.0f, 1.0f, 1.0f, 1.0f},
    END_OF_TABLE,
};

// Spin is added on top of the orbit rotation: Io turns 0.12 + 2.1 = 2.22 degrees per animated
// drawing against the scene, and circles Jupiter in 360 / 0.12 = 3000 of them.
const SPlanetDesc sJupiterDesc[] = {
    {"velorin/jupiter.jpg", "Jupiter", 0.0f, 1.0f, 1.0f, 1.0f},
    {"velorin/monde/io.jpg", "Io", 58.761818f, 0.025478376f, 2.1f, 0.12f},
    {"velorin/monde/europa.jpg", "Europa", 92.89151f, 0.021827618f, 1.2f, 0.06f},
    {"velorin/monde/ganymed.jpg", "Ganymed", 149.52722f, 0.036815308f, 1.8f, 0.03f},
    {"velorin/monde/kallisto.jpg", "Kallisto", 261.4978f, 0.033710066f, 1.2f, 0.02f},
    END_OF_TABLE,
};

// Entries are not sorted by distance. Colours go by satellite index, so moving an entry changes
// its orbit and label colour. The equal orbit steps keep the satellites at the angles to each
// other that their random starts gave.
const SPlanetDesc sSaturnDesc[] = {
    {"velorin/saturn.jpg", "Saturn", 1.0f, 1.0f, 1.0f, 1.0f},
    {"velorin/monde/titan.jpg", "Titan", 202.73279f, 0.042725824f, 0.2f, 0.016666668f},
    {"velorin/monde/rhea.jpg", "Rhea", 87.449394f, 0.01267671f, 0.2f, 0.016666668f},
    {"velorin/monde/dione.jpg", "Dione", 62.623615f, 0.009275237f, 0.2f, 0.016666668f},
    {"velorin/monde/tethys.jpg", "Tethys", 48.893276f, 0.008794053f, 0.2f, 0.016666668f},
    {"velorin/monde/iapetus.jpg", "Iapetus", 590.9106f, 0.011913453f, 0.2f, 0.016666668f},
    END_OF_TABLE,
};

// Uranus's and Neptune's satellites share one image file; each reads it and
// gets textures of its own.
const SPlanetDesc sUranusDesc[] = {
    {"velorin/uranus.jpg", "Uranus", 0.0f, 1.0f, 1.0f, 1.0f},
    {"velorin/monde/dummy.jpg", "Oberon", 228.30275f, 0.02979381f, 0.2f, 0.016666668f},
    {"velorin/monde/dummy.jpg", "Titania", 181.26688f, 0.030869752f, 0.2f, 0.016666668f},
    {"velorin/monde/dummy.jpg", "Umbriel", 104.19031f, 0.022868657f, 0.2f, 0.016666668f},
    {"velorin/monde/dummy.jpg", "Ariel", 74.736885f, 0.022653468f, 0.2f, 0.016666668f},
    {"velorin/monde/dummy.jpg", "Miranda", 50.81263f, 0.009233538f, 0.2f, 0.016666668f},
    END_OF_TABLE,
};

// Both satellites need about 21600 animated drawings per orbit, although Nereid's circle is over
// 15 times wider than Triton's.
const SPlanetDesc sNeptunDesc[] = {
    {"velorin/neptun.jpg", "Neptun", 0.0f, 1.0f, 1.0f, 1.0f},
    {"velorin/monde/dummy.jpg", "Triton", 143.27249f, 0.05465595f, 0.2f, 0.016666668f},
    {"velorin/monde/dummy.jpg", "Nereid", 2226.377f, 0.006864804f, 0.2f, 0.016666668f},
    END_OF_TABLE,
};

// Orbit lines use a row as it is; labels multiply it by 1.5 and cap at 1, so row 1 becomes 1.0,
// 0.0, 0.75. The index wraps, so a twelfth satellite would repeat row 0.
const float sMoonColorTable[kMoonColors][3] = {
    {0.6f, 0.6f, 0.6f}, {1.0f, 0.0f, 0.5f}, {0.2f, 0.4f, 0.8f}, {0.9f, 0.3f, 0.3f},
    {0.7f, 0.7f, 0.2f}, {0.3f, 0.8f, 0.4f}, {0.9f, 0.5f, 0.6f}, {0.2f, 0.2f, 0.8f},
    {0.5f, 1.0f, 0.5f}, {0.2f, 0.5f, 1.0f}, {0.5f, 0.4f, 1.0f},
};
