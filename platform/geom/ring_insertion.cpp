// Inserting the ring vertices with their edges.
#include <algorithm>

#include "platform/geom/spatial_order.h"
#include "platform/geom/triangulation.h"

namespace engine::geom {

// The vertices go in ring order first, each ring edge recovered as soon as both its ends are in: the walk
// to a point starts next to it and every edge is short work. Ring order can be quadratic (a long
// collinear run or a spiral makes every insertion flip a long fan that the next one flips back), so once
// the work outgrows a linear bound the remaining vertices go in the biased randomized order of `curve`
// (ring vertices in curve order), which keeps every insertion local.
Triangulation::RingResult Triangulation::insertRings(const std::vector<std::vector<int32_t>>& rings,
                                                     const std::vector<int32_t>& curve) {
    const size_t n = pts_.size();
    // Ring edges by vertex, both ends.
    std::vector<int32_t> firstEdge(n + 1, 0), edgeEnd;
    for (const auto& ring : rings) {
        for (size_t k = 0; k < ring.size(); ++k) {
            ++firstEdge[ring[k] + 1];
            ++firstEdge[ring[(k + 1) % ring.size()] + 1];
        }
    }
    for (size_t v = 0; v < n; ++v) firstEdge[v + 1] += firstEdge[v];
    edgeEnd.resize(firstEdge.back());
    std::vector<int32_t> fill(firstEdge.begin(), firstEdge.end() - 1);
    std::vector<int32_t> sequence;
    std::vector<char> in(n, 0), queued(n, 0);
    for (const auto& ring : rings) {
        for (size_t k = 0; k < ring.size(); ++k) {
            int32_t a = ring[k], b = ring[(k + 1) % ring.size()];
            edgeEnd[fill[a]++] = b;
            edgeEnd[fill[b]++] = a;
            if (!queued[a]) queued[a] = 1, sequence.push_back(a);
        }
    }

    auto arrive = [&](int32_t v) {
        in[v] = 1;
        for (int32_t e = firstEdge[v]; e < firstEdge[v + 1]; ++e) {
            if (in[edgeEnd[e]] && !recoverConstraint(v, edgeEnd[e])) return false;
        }
        return true;
    };
    // The walk starts at the nearest of the last few vertices and the vertex's ring neighbours already in
    // (on a star the last vertex is at the centre, the one before it next to the new one).
    int32_t recent[4] = {-1, -1, -1, -1};
    size_t recentAt = 0;
    auto insert = [&](int32_t v, int32_t previous) {
        const Point p = pts_[v];
        auto dist = [&](int32_t u) {
            double dx = pts_[u].x - p.x, dy = pts_[u].y - p.y;
            return dx * dx + dy * dy;
        };
        int32_t best = previous;
        double bestDist = dist(previous);
        for (int32_t u : recent) {
            if (u < 0 || !in[u]) continue;
            double d = dist(u);
            if (d < bestDist) best = u, bestDist = d;
        }
        recent[recentAt++ % 4] = v;
        for (int32_t e = firstEdge[v]; e < firstEdge[v + 1]; ++e) {
            int32_t u = edgeEnd[e];
            if (!in[u]) continue;
            double d = dist(u);
            if (d < bestDist) best = u, bestDist = d;
        }
        last_ = vertTri_[best];
        return insertVertex(v) && arrive(v);
    };

    int third = -1;
    if (!start(sequence, third)) return RingResult::NoArea;
    if (!arrive(sequence[0]) || !arrive(sequence[1]) || !arrive(sequence[third])) return RingResult::Crossing;
    int32_t previous = sequence[third];
    // The ring order is left once its work passes a linear bound; one insertion in the first half that costs
    // as much as a fan across a long run means that what is built is all fans, and everything starts again
    // in the other order.
    constexpr size_t kWorkPerVertex = 32, kWorkAllowance = 1024;
    const size_t fan = std::max<size_t>(512, n / 16);
    work_ = 0;
    size_t k = 2;
    bool restart = false;
    for (size_t inserted = 3; k < sequence.size(); ++k) {
        if (static_cast<int>(k) == third) continue;
        if (work_ > kWorkPerVertex * inserted + kWorkAllowance) break;
        const size_t before = work_;
        if (!insert(sequence[k], previous)) return RingResult::Crossing;
        previous = sequence[k];
        ++inserted;
        if (work_ - before > fan && 2 * k < sequence.size()) {
            restart = true;
            break;
        }
    }
    if (k >= sequence.size()) return RingResult::Ok;
    std::vector<int32_t> order = RoundsOrder(curve);
    if (restart) {
        tris_.clear();
        vertTri_.assign(n, -1);
        in.assign(n, 0);
        for (int32_t& u : recent) u = -1;
        if (!start(order, third)) return RingResult::NoArea;
        if (!arrive(order[0]) || !arrive(order[1]) || !arrive(order[third])) return RingResult::Crossing;
        previous = order[third];
    }
    for (int32_t v : order) {
        if (in[v]) continue;
        if (!insert(v, previous)) return RingResult::Crossing;
        previous = v;
    }
    return RingResult::Ok;
}

}  // namespace engine::geom
