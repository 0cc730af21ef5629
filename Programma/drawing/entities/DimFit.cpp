/*
 * Decides from lengths alone whether a dimension's text and arrowheads stay inside its line; both
 * do unless a case below moves them out.
 */
#include "drawing/entities/DimFit.h"

CDimFit DecideDimFit(int option, bool keepText, bool arrowsByOwnRoom, double T, double Ar, double L)
{
    CDimFit fit;
    if (keepText) {
        fit.arrowsInside = arrowsByOwnRoom ? !(Ar > L) : !(T + Ar > L);
        return fit;
    }
    // An exact fit, T + Ar equal to L, still counts as fitting.
    if (!(T + Ar > L))
        return fit;
    auto both = [&] { fit.textInside = fit.arrowsInside = false; };
    switch (option) {
    case 0:
        // The larger of the two stays inside if it fits alone: T = 8, Ar = 4, L = 10 keeps the
        // text and moves the arrows out.
        if (T > Ar) {
            if (T < L)
                fit.arrowsInside = false;
            else if (Ar < L)
                fit.textInside = false;
            else
                both();
        } else {
            if (Ar < L)
                fit.textInside = false;
            else if (T < L)
                fit.arrowsInside = false;
            else
                both();
        }
        break;
    case 1:
        fit.arrowsInside = false;
        fit.textInside = !(T > L);
        break;
    case 2:
        fit.textInside = false;
        fit.arrowsInside = !(Ar > L);
        break;
    case 3:
        both();
        break;
    default:
        break;
    }
    return fit;
}

bool IsTickArrowhead(int style)
{
    return style == 4 || style == 5 || style == 18 || style == 19;
}
