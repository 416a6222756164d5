#pragma once
// Whether this is the first launch after installation (and within its first hour).
class FirstSession {
 public:
  static constexpr const char* FIRST_SESSION_KEY = "FIRST_SESSION";
  static void Init();
  static bool isFirstSession();

 private:
  static bool& _isFirstSession();
};
