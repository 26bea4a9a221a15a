#pragma once

class AuthService;
class BackendClient;
class ModelContext;
class Preferences;
class RealtimeSync;
class SyncConnectivity;
class SyncStatus;

// What the root view of one signed-in user works with: the account session (and through it the
// backend client), the user's store, the preferences, the realtime feed, reachability and the
// shared sync status.
struct WorkspaceServices {
  AuthService &auth;
  ModelContext &context;
  Preferences &defaults;
  RealtimeSync &realtime;
  SyncConnectivity &connectivity;
  SyncStatus &syncStatus;

  BackendClient &client() const;
};
