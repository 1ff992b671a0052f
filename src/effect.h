// Base class of every effect of the show.
#pragma once

class eff_base_c {
public:
  bool virgin;      // first-use flag
  float start_time; // show time at the first render with a positive value
  float local_time; // show time since start_time
  float value;      // drive value, stored by the driver before render/draw
  // The GL objects of initgl exist. initgl_o builds them only while this is
  // false, so loading an effect again (after its kill, or a restart of the
  // show) adds nothing; a kill that releases the objects sets it to false.
  bool built = false;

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
