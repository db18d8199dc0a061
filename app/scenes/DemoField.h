#pragma once

namespace rp {

// A lit stand-in for the level's content until the real field is built from the level data: ground,
// a castle at the −x end, rows of defenders, a column of enemies from +x, trees, rocks, the catapult
// and its dotted flight line, and the main camera behind and above the castle.
void BuildDemoField();

}  // namespace rp
