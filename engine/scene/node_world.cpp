#include "engine/scene/node_world.h"

#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace cb {

namespace {
NodeWorld* g_current = nullptr;
}

NodeWorld::NodeWorld() {
  if (g_current)
    log("Engine: a second engine was made while another one exists; it is current now");
  g_current = this;
}

NodeWorld::~NodeWorld() {
  if (g_current == this) g_current = nullptr;
}

NodeWorld& NodeWorld::current() {
  if (!g_current) {
    log("Engine::current: no engine exists");
    std::abort();
  }
  return *g_current;
}

NodeWorld* NodeWorld::currentOrNull() {
  return g_current;
}

void NodeWorld::adoptLoose(Node* n) {
  if (n) loose_.insert(n);
}

bool NodeWorld::releaseLoose(Node* n) {
  return loose_.erase(n) > 0;
}

void NodeWorld::destroyLooseNodes() {
  // A destructor may let go of more nodes; go on until the pool stays empty.
  while (!loose_.empty()) {
    std::vector<Node*> doomed(loose_.begin(), loose_.end());
    loose_.clear();
    for (Node* n : doomed) delete n;
  }
}

}  // namespace cb
