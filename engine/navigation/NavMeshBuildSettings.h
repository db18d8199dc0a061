#pragma once

namespace rp {

// How the navigation mesh is built and how the crowd steers. Changes to the build values apply at the
// next build; the crowd values apply at once.
struct NavMeshBuildSettings {
  float cellSize = 0.2f;     // horizontal voxel size
  float cellHeight = 0.05f;  // vertical voxel size: walkable heights are exact to this
  float agentRadius = 0.3f;  // walls and carved obstacles are kept this far from agents' centres
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  // The crowd steers at this rate and positions are interpolated in between, so hundreds of agents fit
  // in a frame; 0 steers once per frame.
  float crowdRate = 30.0f;
  // 0 (cheapest) to 3 (best): how many velocities the avoidance samples per agent.
  int avoidanceQuality = 0;
  // Agents steer around neighbours within this many of their own radii.
  float neighbourRange = 4.0f;
  // Agents placed at spawn points off the mesh snap to the nearest polygon within this many units.
  float placementSearch = 10.0f;
  // Largest radius agents are expected to have (sizes the crowd's neighbour grid).
  float maxAgentRadius = 1.0f;
};

}  // namespace rp
