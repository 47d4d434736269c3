// The component library: TLXGauge (Lxgauge) and TLXVertLabel (Lxverlbl).
