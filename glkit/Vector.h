#pragma once
// Small value templates that every subsystem hands around: screen positions
// (CVector2), points and directions in space (CVector3), hit rectangles (CRectT).
#include <cmath>

template <class T>
struct CVector2 {
    // Defaulted, so these stay aggregates: CVector3<float>{1, 2, 3}.
    CVector2() = default;
    CVector2(const CVector2&) = default;

    T x;
    T y;

    // By value on purpose: callers chain and copy these freely.
    CVector2<T> operator=(CVector2<T> v) {
        x = v.x;
        y = v.y;
        return *this;
    }
    CVector2<T> operator+(CVector2<T> v) const { return CVector2<T>{x + v.x, y + v.y}; }
};

template <class T>
struct CVector3 {
    // Defaulted, so these stay aggregates: CVector3<float>{1, 2, 3}.
    CVector3() = default;
    CVector3(const CVector3&) = default;

    T x;
    T y;
    T z;

    void Set(T nx, T ny, T nz) {
        x = nx;
        y = ny;
        z = nz;
    }
    CVector3<T> operator=(CVector3<T> v) {
        x = v.x;
        y = v.y;
        z = v.z;
        return *this;
    }
    // this = a - b; each component is read before it is written, so this may
    // be a or b.
    void SubtractVector(const CVector3<T>* a, const CVector3<T>* b) {
        x = a->x - b->x;
        y = a->y - b->y;
        z = a->z - b->z;
    }
    T Betrag() const { return static_cast<T>(std::sqrt(x * x + y * y + z * z)); }
    // A zero (or NaN) length leaves the vector as it is.
    void Normalize() {
        T len = Betrag();
        if (len > 0) {
            x = x / len;
            y = y / len;
            z = z / len;
        }
    }
    // Turns this point about the vertical axis through c; s and co are the
    // sine and cosine of the angle.
    void RotationXZ(const CVector3<T>* c, T s, T co) {
        T dx = x - c->x;
        T dz = z - c->z;
        x = c->x + co * dx - s * dz;
        z = c->z + s * dx + co * dz;
    }
};

template <class T>
struct CRectT {
    T x0;
    T y0;
    T x1;
    T y1;

    // All four edges belong to the rectangle; NaN is outside.
    bool InRect(T x, T y) const {
        if (!(x >= x0)) return false;
        if (!(x <= x1)) return false;
        if (!(y >= y0)) return false;
        if (!(y <= y1)) return false;
        return true;
    }
};
