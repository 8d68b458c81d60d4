namespace ostrel { }
