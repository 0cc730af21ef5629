#pragma once

class CPoint3DArray;
class CSolidMesh;

// The outer surface of a wing part lofted between its sections' 3D side
// points.

// The strip between two point lists of equal length appended to the mesh:
// per step a triangle on each list's side where its two points differ,
// (a[i], a[i+1], b[i+1]) and (b[i+1], b[i], a[i]), turned over with
// orientation 1. 0 for lists of different lengths.
int LoftPointLists(CSolidMesh& mesh, const CPoint3DArray& a, const CPoint3DArray& b, int orientation);

// The section closed from its upper points and, back, its lower points
// (their shared ends once), reversed with the flag set; when it spans some
// width and height its tessellation replaces the mesh's facets. 0 when the
// tessellation fails.
int CapSectionPoints(CSolidMesh& mesh, const CPoint3DArray& upper, const CPoint3DArray& lower, int flag);
