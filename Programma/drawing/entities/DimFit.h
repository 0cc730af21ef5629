#pragma once

// Where text and arrowheads of a dimension go when the dimension line is
// short: T the room the text takes on it, Ar the room of the arrowheads, L
// its length. keepText: the text stays (user-positioned or fit option 4)
// and only the arrows may move; arrowsByOwnRoom: they move when Ar alone
// exceeds L (arc dimensions), else when T + Ar does.
struct CDimFit
{
    bool textInside = true;
    bool arrowsInside = true;
};

CDimFit DecideDimFit(int fitOption, bool keepText, bool arrowsByOwnRoom, double T, double Ar, double L);

// Arrowhead styles drawn as ticks, at which the dimension line may run on.
bool IsTickArrowhead(int style);
