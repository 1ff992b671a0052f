// Base class of every effect of the show.
#pragma once

class eff_base_c {
public:
  bool virgin;      // first-use flag
  float start_time; // show time at the first render with a positive value
  float local_time; // show time since start_time
  float value;      // drive value, stored by the driver before render/draw

  explicit eff_base_c(const char* name);

  virtual void initgl_o();
  virtual void initgl();
  virtual void render();
  virtual void draw();
  virtual bool update();
  virtual void kill();

  const char* name() const { return effect_name; }

private:
  const char* effect_name;
};
